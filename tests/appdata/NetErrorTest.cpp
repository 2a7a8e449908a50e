// The mapping of every kind of failure to the one error value.
#include "NetException.h"

#include <gtest/gtest.h>

// Feeds one failure per row into the conversion and compares the fields of the resulting error.
// The table fixes which source wins: first a body with err 1, then the fixed text for a known
// status, then the status line's own text, and last the general message.
TEST(NetErrorTest, ClientFailureTable)
{
    using F = NetFailure::Kind;
    using K = NetException::Kind;
    // With 401 and err 1 in the body, the error takes the service's code 1 and message; with err 2
    // the body is ignored and status 400 decides. The err may also be the text "1". Failures
    // without a status, including a bad response with status 0, carry -1.
    const struct
    {
        NetFailure failure;
        K kind;
        qint64 code;
        const char *msg;
        const char *serviceCode;
    } rows[] = {
        {{F::ConnectTimeout, {}, 0, {}, {}}, K::BadRequest, -1, "连接超时", ""},
        {{F::SendTimeout, {}, 0, {}, {}}, K::BadRequest, -1, "请求超时", ""},
        {{F::ReceiveTimeout, {}, 0, {}, {}}, K::BadRequest, -1, "响应超时", ""},
        {{F::Cancelled, {}, 0, {}, {}}, K::BadRequest, -1, "请求取消", ""},
        {{F::Connection, QStringLiteral("Connection refused"), 0, {}, {}}, K::General, -1, "Connection refused", ""},
        {{F::BadResponse, {}, 401, QStringLiteral("Unauthorized"), R"({"err":1,"msg":"expired","code":"KICK_OUT"})"},
         K::General, 1, "expired", "KICK_OUT"},
        {{F::BadResponse, {}, 400, {}, R"({"err":2,"msg":"no"})"}, K::BadRequest, 400, "请求语法错误", ""},
        {{F::BadResponse, {}, 401, {}, "denied"}, K::Unauthorised, 401, "没有权限", ""},
        {{F::BadResponse, {}, 403, {}, {}}, K::Unauthorised, 403, "服务器拒绝执行", ""},
        {{F::BadResponse, {}, 404, {}, {}}, K::Unauthorised, 404, "无法连接服务器", ""},
        {{F::BadResponse, {}, 405, {}, {}}, K::Unauthorised, 405, "请求方法被禁止", ""},
        {{F::BadResponse, {}, 500, {}, {}}, K::Unauthorised, 500, "服务器内部错误", ""},
        {{F::BadResponse, {}, 502, {}, {}}, K::Unauthorised, 502, "无效的请求", ""},
        {{F::BadResponse, {}, 503, {}, {}}, K::Unauthorised, 503, "服务器异常", ""},
        {{F::BadResponse, {}, 505, {}, {}}, K::Unauthorised, 505, "不支持HTTP协议请求", ""},
        {{F::BadResponse, {}, 418, QStringLiteral("I'm a teapot"), "<html>"}, K::General, 418, "I'm a teapot", ""},
        {{F::BadResponse, {}, 418, {}, {}}, K::General, 418, "未知错误", ""},
        {{F::BadResponse, {}, 0, {}, {}}, K::General, -1, "未知错误", ""},
        {{F::BadResponse, {}, 500, {}, R"({"err":"1","msg":"text err","code":"NO_LOGIN"})"}, K::General, 1, "text err", "NO_LOGIN"},
    };
    for (const auto &row : rows) {
        const NetException error = NetException::fromClientError(row.failure);
        // Kind and status together name the row in a failure message, since several rows share the
        // same kind.
        const std::string label = std::to_string(int(row.failure.kind)) + "/" + std::to_string(row.failure.status);
        EXPECT_EQ(error.kind, row.kind) << label;
        EXPECT_EQ(error.code, row.code) << label;
        EXPECT_EQ(error.msg, QString::fromUtf8(row.msg)) << label;
        EXPECT_EQ(error.serviceCode, QString::fromUtf8(row.serviceCode)) << label;
    }
    // The ready-made unknown error matches what a bad response without status, text or body yields
    // in the table.
    EXPECT_EQ(NetException::unknown().msg, QStringLiteral("未知错误"));
    EXPECT_EQ(NetException::unknown().code, -1);
}
