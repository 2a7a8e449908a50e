#include "CorvanaConfig.h"

CorvanaConfig::CorvanaConfig(CorvanaButtonDelegate &buttonDelegate, CorvanaNodeDelegate &nodeDelegate)
    : _nodeDelegate(&nodeDelegate)
    , _buttonDelegate(&buttonDelegate)
    , _adapters(defAdapters())
    , _dateFormats({QStringLiteral("edit_none"), QStringLiteral("yyyy年MM月dd日"), QStringLiteral("yyyy年MM月"),
                    QStringLiteral("MM月dd日"), QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy-MM"),
                    QStringLiteral("MM-dd"), QStringLiteral("yyyy/MM/dd"), QStringLiteral("yyyy/MM"),
                    QStringLiteral("MM/dd"), QStringLiteral("yyyyMMdd"), QStringLiteral("yyMMdd"),
                    QStringLiteral("dd")})
    , _timeFormats({QStringLiteral("edit_none"), QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm"),
                    QStringLiteral("mm:ss"), QStringLiteral("HHmmss")})
{
}

CvAdapterList CorvanaConfig::defAdapters()
{
    // The order is the order in which the controller looks an element's adapter up.
    CvAdapterList adapters;
    for (NodeCode code : {NodeCode::Text, NodeCode::Barcode, NodeCode::Qrcode, NodeCode::SerialNumber,
                          NodeCode::Image, NodeCode::Datetime, NodeCode::Line, NodeCode::Path, NodeCode::Material,
                          NodeCode::Symbol})
        adapters.push_back(std::make_shared<CvBaseAdapter>(code));
    return adapters;
}
