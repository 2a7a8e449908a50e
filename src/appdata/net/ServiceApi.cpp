/*
 * Describes each call to the service as a plain value: method, path, JSON fields and whether an
 * error asks for a toast. Nothing is sent from here; a caller hands the value to the client, as
 * RequestUploadClient does with ossPresigned. Every call is built by get or post, which ask for
 * the toast unless told otherwise. Helpers shape the values that several calls share, so a change
 * to one of them reaches all those calls.
 */
#include "ServiceApi.h"

namespace {

// The JSON library holds text as UTF-8 in std::string, so each QString passes through here before
// it becomes a field.
std::string utf8(const QString &value)
{
    return value.toStdString();
}

Json textList(const QStringList &values)
{
    // Starting from an array matters for an empty list: it is sent as [], where a default Json
    // would be null.
    Json list = Json::array();
    for (const QString &value : values)
        list.push_back(utf8(value));
    return list;
}

// Wraps each address in an object of its own, so two addresses a and b become [{"link": a},
// {"link": b}]. An empty list stays [].
Json linkList(const QStringList &addresses)
{
    Json list = Json::array();
    for (const QString &address : addresses)
        list.push_back(Json{{"link", utf8(address)}});
    return list;
}

// The flag means email. A caller that holds a phone flag has to invert it, as sendVerifyCode does.
const char *category(bool email)
{
    return email ? "EMAIL" : "PHONE";
}

ServiceRequest get(const char *path, Json fields = Json::object(), bool showErrorToast = true)
{
    return ServiceRequest{"GET", QString::fromLatin1(path), std::move(fields), showErrorToast};
}

ServiceRequest post(const char *path, Json fields, bool showErrorToast = true)
{
    return ServiceRequest{"POST", QString::fromLatin1(path), std::move(fields), showErrorToast};
}

// Without a guest id the field "xid" is left out altogether, not sent empty. The three sign-in
// calls that take a guest id share this rule.
void addGuest(Json &fields, const QString &guestId)
{
    if (!guestId.isEmpty())
        fields["xid"] = utf8(guestId);
}

} // namespace

ServiceRequest ServiceApi::login(const QString &username, const QString &password, const QString &guestId)
{
    Json fields = {{"username", utf8(username)}, {"password", utf8(password)}};
    addGuest(fields, guestId);
    return post("/api/v1/auth/login", std::move(fields));
}

ServiceRequest ServiceApi::codeLogin(bool email, const QString &username, const QString &code, const QString &region,
                                     const QString &guestId)
{
    // The type is fixed here, while sendVerifyCode takes it from its caller; a code requested for
    // signing in should carry the same purpose, LOGIN_VERIFY_CODE.
    Json fields = {{"category", category(email)},
                   {"username", utf8(username)},
                   {"type", "LOGIN_VERIFY_CODE"},
                   {"code", utf8(code)},
                   {"region", utf8(region)}};
    addGuest(fields, guestId);
    return post("/api/v1/auth/code-login", std::move(fields));
}

ServiceRequest ServiceApi::thirdLogin(bool email, const QString &username, const QString &region, const QString &code,
                                      const QString &guestId)
{
    // The uuid, type, nickname, name and avatar are sent as empty texts, so the object keeps its
    // full set of fields although the caller supplies only some of them.
    Json fields = {{"uuid", ""},         {"category", category(email)}, {"username", utf8(username)}, {"region", utf8(region)},
                   {"type", ""},         {"code", utf8(code)},          {"nickname", ""},             {"name", ""},
                   {"avatar", ""}};
    addGuest(fields, guestId);
    return post("/api/v1/auth/third-login", std::move(fields));
}

ServiceRequest ServiceApi::resetPasswordLogin(const QString &password, const QString &username, const QString &code,
                                              const QString &region, bool email)
{
    return post("/api/v1/auth/reset-password", {{"password", utf8(password)},
                                                {"username", utf8(username)},
                                                {"code", utf8(code)},
                                                {"region", utf8(region)},
                                                {"category", category(email)}});
}

// Posts to the same path as resetPasswordLogin but without a region, so a change to that path
// concerns both.
ServiceRequest ServiceApi::changePassword(const QString &password, const QString &username, const QString &code, bool email)
{
    return post("/api/v1/auth/reset-password",
                {{"password", utf8(password)}, {"username", utf8(username)}, {"code", utf8(code)}, {"category", category(email)}});
}

// The first flag is the reverse of the one in codeLogin and thirdLogin: true means phone here and
// email there. Passing one on unchanged would swap the category.
ServiceRequest ServiceApi::sendVerifyCode(bool phone, const QString &username, const QString &region, const QString &purpose)
{
    return post("/api/v1/verify-code/send-verify-code", {{"category", category(!phone)},
                                                         {"username", utf8(username)},
                                                         {"region", utf8(region)},
                                                         {"type", utf8(purpose)}});
}

ServiceRequest ServiceApi::setPassword(const QString &password)
{
    return post("/api/v1/user/set-password", {{"password", utf8(password)}});
}

ServiceRequest ServiceApi::userInspect()
{
    return get("/api/v1/user/inspect", {{"access", 1}});
}

ServiceRequest ServiceApi::userSetting()
{
    return get("/api/v1/user/query-user-setting");
}

// All the fields go out each time, and an unset one goes as the empty text. A caller that wants to
// change only the nickname therefore still has to fill in the others.
ServiceRequest ServiceApi::profileModify(const ProfileFields &fields)
{
    return post("/api/v1/profile/modify", {{"avatar", utf8(fields.avatar)},
                                           {"locale", utf8(fields.locale)},
                                           {"nickname", utf8(fields.nickname)},
                                           {"industry_id", utf8(fields.industry_id)},
                                           {"industry_name", utf8(fields.industry_name)},
                                           {"gender", utf8(fields.gender)},
                                           {"signature", utf8(fields.signature)},
                                           {"birthday", utf8(fields.birthday)},
                                           {"country_code", utf8(fields.country_code)},
                                           {"province_code", utf8(fields.province_code)},
                                           {"city_code", utf8(fields.city_code)},
                                           {"full_area_name", utf8(fields.full_area_name)}});
}

// The answer is read as an OssBean by RequestUploadClient::getUploadFileUrl, which makes this the
// first of the two requests of an upload.
ServiceRequest ServiceApi::ossPresigned(const QString &fileName)
{
    return post("/api/v1/oss/presigned", {{"filename", utf8(fileName)}});
}

ServiceRequest ServiceApi::templateMyself(qint64 page, const QString &keyword)
{
    Json fields = {{"pn", page}, {"ps", pageSize}};
    // An empty keyword is omitted, so an unfiltered list carries no "kw" at all. The page number
    // goes out as given, with no range check.
    if (!keyword.isEmpty())
        fields["kw"] = utf8(keyword);
    fields["orderdirection"] = "DESC";
    return get("/api/v1/template/myself", std::move(fields));
}

ServiceRequest ServiceApi::templateQuery(qint64 page, const QString &sceneId, const QString &keyword)
{
    Json fields = {{"pn", page}, {"ps", pageSize}};
    // The field takes a list, so the single scene "7" is sent as ["7"]; no scene means no field,
    // not an empty list.
    if (!sceneId.isEmpty())
        fields["classifications"] = textList({sceneId});
    if (!keyword.isEmpty())
        fields["kw"] = utf8(keyword);
    return get("/api/v1/template/query", std::move(fields));
}

// Uses the same path as templateCopy, but sends no title and asks for no toast, so the caller has
// to deal with a failure itself.
ServiceRequest ServiceApi::templateCopyPublic(const QString &id)
{
    return post("/api/v1/template/copy", {{"id", utf8(id)}}, false);
}

ServiceRequest ServiceApi::templateCopy(const QString &id, const QString &title)
{
    return post("/api/v1/template/copy", {{"id", utf8(id)}, {"title", utf8(title)}});
}

ServiceRequest ServiceApi::templateModify(const TemplateModifyFields &fields)
{
    // Only the specification id is optional here. The other entries are always present, and a
    // circle still carries both width and height.
    Json metadata = Json::object();
    if (!fields.specificationId.isEmpty())
        metadata["specification_id"] = utf8(fields.specificationId);
    metadata["shape"] = fields.circle ? "CIRCLE" : "RECTANGLE";
    metadata["width"] = fields.width;
    metadata["height"] = fields.height;
    metadata["background"] = utf8(fields.backgroundUrl);
    metadata["column_count"] = fields.columnCount;
    metadata["column_gap"] = fields.columnGap;
    metadata["background_color"] = utf8(fields.backgroundColor);
    // Sends the template's whole description, not a difference: empty tags go as [], and the
    // visibility is PRIVATE whatever the caller holds. To change just the title, templateRename
    // needs only the id and the new text.
    return post("/api/v1/template/modify", {{"id", utf8(fields.id)},
                                            {"title", utf8(fields.title)},
                                            {"edition", {{"cover", utf8(fields.coverUrl)}, {"link", utf8(fields.linkUrl)}}},
                                            {"tags", textList(fields.tags)},
                                            {"classifications", textList(fields.classifications)},
                                            {"metadata", std::move(metadata)},
                                            {"visibility", "PRIVATE"}});
}

ServiceRequest ServiceApi::templateRename(const QString &id, const QString &title)
{
    return post("/api/v1/template/update-describe", {{"id", utf8(id)}, {"title", utf8(title)}});
}

ServiceRequest ServiceApi::templateRemove(const QString &id)
{
    return post("/api/v1/template/remove", {{"id", utf8(id)}});
}

// From here to dictionaryPicker the calls fetch lists for the application's own use and ask for no
// toast, so a failure has to be noticed in the caller's callback.
ServiceRequest ServiceApi::classificationStructures()
{
    return get("/api/v1/classification/structures", Json::object(), false);
}

ServiceRequest ServiceApi::specificationShapes()
{
    return get("/api/v1/specification/shapes", Json::object(), false);
}

ServiceRequest ServiceApi::iconGather(const QString &type)
{
    return get("/api/v1/icon/gather", {{"type", utf8(type)}}, false);
}

ServiceRequest ServiceApi::fontGroups()
{
    return get("/api/v1/font/group", Json::object(), false);
}

ServiceRequest ServiceApi::deviceStructure()
{
    return get("/api/v1/device/structure", Json::object(), false);
}

ServiceRequest ServiceApi::areaCountries()
{
    return get("/api/v1/areas/countries", Json::object(), false);
}

ServiceRequest ServiceApi::areaList()
{
    return get("/api/v1/areas/list", Json::object(), false);
}

ServiceRequest ServiceApi::dictionaryPicker(const QString &code)
{
    return get("/api/v1/dictionary/picker", {{"code", utf8(code)}}, false);
}

// Unlike the list calls above, this one keeps the default and asks for a toast on failure.
ServiceRequest ServiceApi::tutorial(const QString &position)
{
    return get("/api/v1/tutorial/inspect", {{"position", utf8(position)}});
}

ServiceRequest ServiceApi::versionLatest(bool quiet)
{
    // Platform and architecture are constants, not read from the running machine. Quiet only adds
    // the "modes" list with TIP and FORCE; the toast is off in both cases.
    Json fields = {{"platform", "WINDOWS"}, {"platformtype", "X64"}};
    if (quiet)
        fields["modes"] = Json::array({"TIP", "FORCE"});
    return get("/api/v1/version/latest", std::move(fields), false);
}

ServiceRequest ServiceApi::banners()
{
    return get("/api/v1/banner/show", {{"position", "HOME"}}, false);
}

ServiceRequest ServiceApi::helpIssues()
{
    return get("/api/v1/issue/list");
}

// Pages in the same way as the template lists, with "pn" for the page and the shared pageSize as
// "ps".
ServiceRequest ServiceApi::feedbackPage(qint64 page)
{
    return get("/api/v1/feedback/feedback-chat-page", {{"pn", page}, {"ps", pageSize}});
}

ServiceRequest ServiceApi::feedbackSubmit(const QString &type, const QString &appVersion, const QString &deviceInfo,
                                          const QString &content, const QString &contact, const QStringList &pictureUrls,
                                          const QString &printerName)
{
    Json fields = {{"type", utf8(type)},
                   {"app_version", utf8(appVersion)},
                   {"device_info", utf8(deviceInfo)},
                   {"content", utf8(content)},
                   {"contact", utf8(contact)},
                   {"artifacts", linkList(pictureUrls)}};
    // The value is JSON written out as a text inside the JSON of the request, so whoever reads it
    // decodes twice. For the printer "P1" that text holds version 1 and payload "P1"; without a
    // printer name the field is absent.
    if (!printerName.isEmpty())
        fields["additional"] = jsontext::encode(Json{{"version", 1}, {"payload", utf8(printerName)}});
    return post("/api/v1/feedback/submit", std::move(fields));
}

ServiceRequest ServiceApi::chatReply(const QString &target, const std::optional<QString> &content, const QStringList &pictureUrls)
{
    Json fields = {{"belong", "FEEDBACK"}, {"target", utf8(target)}};
    // Absent and empty differ here: no content leaves the field out, while an empty text is sent
    // as "". The pictures are always sent, as [] when there are none.
    if (content)
        fields["content"] = utf8(*content);
    fields["artifacts"] = linkList(pictureUrls);
    return post("/api/v1/chat/modify", std::move(fields));
}

ServiceRequest ServiceApi::feedbackRemove(const QString &id)
{
    return post("/api/v1/feedback/remove", {{"id", utf8(id)}});
}
