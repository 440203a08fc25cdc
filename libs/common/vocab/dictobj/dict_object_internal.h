// Steps of the sectioned dictionary shared by its export files.
#pragma once

#include <string>

#include "vocab/dictobj/dict_object.h"

namespace cvn::vocab {

// Reads the index record at offset into the current record, unscrambled; its
// grade (0 on disk reads as 21), or -1 when it cannot be read.
int readCurrentRecord(DictObject* object, long offset);
// Section n of the current entry, unscrambled; empty for a number outside 0..6.
std::string dictSection(const DictObject* object, int n);

}  // namespace cvn::vocab
