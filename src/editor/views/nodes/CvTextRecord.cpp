#include "CvTextRecord.h"

#include "LabelJsonUtil.h"

namespace CvTextRecord {

TextNode::Options readOptions(const Json &record, const Rules &rules)
{
    TextNode::Options options;
    options.node = CvNodeRecord::readOptions(record, rules.permissions);
    options.fontSize = LabelJsonUtil::readDouble(record, "font_size").value_or(rules.defaultFontSize);
    options.italic = CvNodeRecord::requireBool(record, "italic");
    options.bold = CvNodeRecord::requireBool(record, "bold");
    options.reverse = rules.reverseRequired ? CvNodeRecord::requireBool(record, "reverse")
                                            : LabelJsonUtil::readBool(record, "reverse").value_or(false);
    TextNode::readStyle(record, options);
    return options;
}

} // namespace CvTextRecord
