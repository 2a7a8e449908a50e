#pragma once
// The editor's reading of the text keys shared by its text, serial-number and date-time nodes, over
// the node keys of CvNodeJson. The kinds differ only in what a stored element must hold and in
// the font size of an element stored without one.

#include "CvNodeJson.h"
#include "node/TextNode.h"

namespace CvTextRecord {

struct Rules
{
    // "allow_resize" and "allow_move".
    CvNodeJson::Permissions permissions;
    // Else "reverse" is false when absent.
    bool reverseRequired;
    double defaultFontSize;
};

// Every text key but "text" itself ("italic" and "bold" are always required); throws
// LabelJsonError at the first missing required key or wrongly typed value.
TextNode::Options readOptions(const Json &record, const Rules &rules);

} // namespace CvTextRecord
