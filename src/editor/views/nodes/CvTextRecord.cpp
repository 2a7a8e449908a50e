#include "CvTextRecord.h"

#include "LabelJsonUtil.h"

namespace CvTextRecord {

TextNode::Options readOptions(const Json &record, const Rules &rules)
{
    TextNode::Options options;
    options.node = CvNodeJson::nodeOptions(record, rules.permissions);
    options.fontSize = LabelJsonUtil::readDouble(record, "font_size").value_or(rules.defaultFontSize);
    // No font size this program sets is below zero; such text would be drawn as nothing.
    if (options.fontSize < 0)
        throw LabelJsonError("\"font_size\": " + jsontext::formatDouble(options.fontSize) + " is out of range");
    options.italic = CvNodeJson::requiredBool(record, "italic");
    options.bold = CvNodeJson::requiredBool(record, "bold");
    options.reverse = rules.reverseRequired ? CvNodeJson::requiredBool(record, "reverse")
                                            : LabelJsonUtil::readBool(record, "reverse").value_or(false);
    TextNode::readStyle(record, options);
    return options;
}

} // namespace CvTextRecord
