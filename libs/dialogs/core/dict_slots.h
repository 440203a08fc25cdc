// The dialogs library's table of open English-Chinese dictionaries: slots 1..19,
// each holding the common library's dictionary handle.
#pragma once

namespace lexpad {

// The common library's handle of a slot, or -1 for a slot outside 1..19 or a free one.
int dictionaryHandleOfSlot(int slot);

}  // namespace lexpad
