#pragma once
// The editor's handling of one element kind. The host's custom-node builder is told which kind's
// adapter asks for an element.

#include "LabelEnums.h"

class CvBaseAdapter
{
public:
    explicit CvBaseAdapter(NodeCode code) : _code(code) {}
    virtual ~CvBaseAdapter() = default;

    NodeCode code() const { return _code; }

private:
    NodeCode _code;
};
