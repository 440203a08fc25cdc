// Excerpts of the medium: the span a player window excerpts and the name of a
// sentence's clip in the sibling sentence product's "usersnd" folder. The segment
// files the listening reviewer reads are written by ui/handoff/excerpt_files.h,
// whose names the player windows use as their own.
#pragma once

#include <QString>

#include <filesystem>
#include <optional>

#include "ui/handoff/excerpt_files.h"

namespace player {

using excerpts::ExcerptSpan;
using excerpts::isPlainExcerptName;
using excerpts::kPathFieldBytes;
using excerpts::segmentFile;
using excerpts::writeSegmentFile;
using excerpts::writeSegmentText;

// The span an excerpt keeps: 100 ms more on each side, not before 0 and not past
// the medium's length (an end that reaches it becomes the length).
ExcerptSpan excerptSpan(int spanStart, int spanEnd, int fileLength);

// Writes an excerpt, "segment/<name>.seg" with its text, whole or not at all: when
// the text cannot be written the segment goes back to what it was (an excerpt of the
// same name that was to be overwritten stays as it was). The file that could not be
// written, or nothing when the excerpt is kept.
std::optional<std::filesystem::path> writeWholeExcerpt(const QString& name, const QString& media,
                                                       ExcerptSpan span, const QString& text);

class PlayerCore;
// What a player window excerpts: the repeated span while one repeats, else the
// current sentence, each with its margins.
ExcerptSpan currentExcerptSpan(PlayerCore& core);

// The clip names under which the sentence product's sound centre looks a
// sentence's recording up, as file names (without extension): the file-name form
// of the English whole, or its first 80 bytes when the whole does not fit.
std::optional<QString> clipNameFor(const QString& english);

}  // namespace player
