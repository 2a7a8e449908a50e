/*
 * Gathers what one editor works with at construction: pointers to the two delegates, a list of
 * adapters built over the node delegate, and two fixed lists of format patterns. The lists are not
 * changed afterwards; the accessors hand them out as const references.
 */
#include "CorvanaConfig.h"

#include "adapters/CvBarcodeAdapter.h"
#include "adapters/CvDateTimeAdapter.h"
#include "adapters/CvImageAdapter.h"
#include "adapters/CvLineAdapter.h"
#include "adapters/CvMaterialAdapter.h"
#include "adapters/CvSerialdapter.h"
#include "adapters/CvShapeAdapter.h"
#include "adapters/CvTextAdapter.h"

// defAdapters is static and gets the constructor's parameter, so it needs no finished object while
// the members are still being initialised.
CorvanaConfig::CorvanaConfig(CorvanaButtonDelegate &buttonDelegate, CorvanaNodeDelegate &nodeDelegate)
    : _nodeDelegate(&nodeDelegate)
    , _buttonDelegate(&buttonDelegate)
    , _adapters(defAdapters(nodeDelegate))
    , _dateFormats({QStringLiteral("edit_none"), QStringLiteral("yyyy年MM月dd日"), QStringLiteral("yyyy年MM月"),
                    QStringLiteral("MM月dd日"), QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy-MM"),
                    QStringLiteral("MM-dd"), QStringLiteral("yyyy/MM/dd"), QStringLiteral("yyyy/MM"),
                    QStringLiteral("MM/dd"), QStringLiteral("yyyyMMdd"), QStringLiteral("yyMMdd"),
                    QStringLiteral("dd")})
    , _timeFormats({QStringLiteral("edit_none"), QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm"),
                    QStringLiteral("mm:ss"), QStringLiteral("HHmmss")})
{
}

CvAdapterList CorvanaConfig::defAdapters(CorvanaNodeDelegate &nodeDelegate)
{
    // The order is the order in which the controller looks an element's adapter up.
    const CvBaseAdapter::CustomNodeBuilder builder = CvBaseAdapter::builderOf(nodeDelegate);
    // Barcode and Qrcode share one adapter class, as do Material and Symbol; the NodeCode argument
    // tells each pair apart. The material adapters take the delegate itself, the others only the
    // builder made from it.
    return {std::make_shared<CvTextAdapter>(builder),
            std::make_shared<CvBarcodeAdapter>(NodeCode::Barcode, builder),
            std::make_shared<CvBarcodeAdapter>(NodeCode::Qrcode, builder),
            std::make_shared<CvSerialdapter>(builder),
            std::make_shared<CvImageAdapter>(builder),
            std::make_shared<CvDateTimeAdapter>(builder),
            std::make_shared<CvLineAdapter>(builder),
            std::make_shared<CvShapeAdapter>(builder),
            std::make_shared<CvMaterialAdapter>(NodeCode::Material, nodeDelegate),
            std::make_shared<CvMaterialAdapter>(NodeCode::Symbol, nodeDelegate)};
}
