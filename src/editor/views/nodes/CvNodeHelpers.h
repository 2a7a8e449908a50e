#pragma once
// Builds the editor's node for one stored element by its "code". A code the editor has no node
// kind for, or no code at all, gives the engine's 50 x 50 placeholder, which keeps only the
// record's id. Throws LabelJsonError when the record is not an object, its "code" is not text,
// or the kind's reader fails.
//
// An element of a document given in memory whose size, or whose cap on its size, has a side that
// is not a finite number cannot be laid out as stored, yet the rest of it is sound: it is read at
// the smallest size its kind allows, without the broken cap, rather than failing the whole
// document. A stored side of zero or below is refused as any other number out of range: this
// program never writes one.

#include "node/LabelCanvasNode.h"

namespace CvNodeHelpers {

struct ReadElement
{
    CanvasNodePtr node;
    // The stored size or cap was unusable and the node took its kind's smallest size.
    bool repaired = false;
};

ReadElement readElement(const Json &record);
// readElement's node: the reader of undo snapshots, which this editor wrote whole.
CanvasNodePtr fromJson(const Json &record);

} // namespace CvNodeHelpers
