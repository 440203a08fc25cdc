// What the caller-owned dictionary objects share: their two files, scrambled
// text runs read by file position, and the list of keys around the current
// record.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace cvn::vocab {

// Opens an object's index and text files "rb" (closing what was open); on
// failure neither stays open.
bool openDictFiles(std::FILE*& index, std::FILE*& text, const char* indexPath, const char* textPath);
void closeDictFiles(std::FILE*& index, std::FILE*& text);

// Copies a path into a fixed field of the object, cut to fit.
void copyPath(char* field, std::size_t size, const char* path);

// Fills the fields every dictionary object has; its files stay closed and its
// current record empty.
template <typename Object>
void fillDictObject(Object* object, const char* indexPath, const char* textPath, char* workBuffer,
                    int recordSize, int keyLength) {
    object->index = object->text = nullptr;
    object->recordSize = recordSize;
    object->keyLength = keyLength;
    copyPath(object->indexPath, sizeof object->indexPath, indexPath);
    copyPath(object->textPath, sizeof object->textPath, textPath);
    object->current = {};
    object->workBuffer = workBuffer;
}

// count bytes of the text file at offset, unscrambled (fewer at the end of the file).
std::string readTextRun(std::FILE* text, std::int64_t offset, std::int64_t count);

// Adds up to 30 keys from fifteen records before the index file's position on to
// the list box; returns the list index of the record just before the position.
int fillNeighbourKeys(std::FILE* index, int recordSize, int keyLength, int listBox);

// Copies text to a caller buffer (when given) and returns its length.
int copyOut(char* out, const std::string& text);

}  // namespace cvn::vocab
