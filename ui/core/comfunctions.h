// Text, path, colour and time helpers that every window of the main program
// uses. Paths here are the suite's texts with '\' separators.
#pragma once

#include <QString>

#include <filesystem>
#include <vector>

#include "ui/core/colour_text.h"
#include "ui/core/time_text.h"

class QWidget;
class QLabel;

namespace comFunctions {

QString TrimFixedString(const QString& text);
int InStrLast(const QString& text, const QString& part);        // 1-based, -1 when none
int InStrLastOrZero(const QString& text, const QString& part);  // 1-based, 0 when none
QString StripExtension(const QString& path);
QString ChangeExtension(const QString& path, const QString& extension);
QString GetFileNamePart(const QString& path);
QString GetFolderPart(const QString& path);
int SwapRedBlue(int colour);
// Design twips (15 per pixel) for a screen with this many twips per pixel.
int ScaleTwipsX(double designTwips, double twipsPerPixel = 15.0);
int ScaleTwipsY(double designTwips, double twipsPerPixel = 15.0);
// Waits, processing window events, until the time has passed; 0 returns at once.
void WaitMs(int milliseconds);
void CenterForm(QWidget* window);
void EnableLinkLabel(QLabel* label, bool enabled);
// Opens a web address in the system browser (http and https only).
bool OpenWithExplorer(const QString& address);
// A suite path ('\\' or '/' separators) as the file system takes it, and whether it exists.
std::filesystem::path NativePath(const QString& suitePath);
bool FileExists(const QString& suitePath);
QString NativePathText(const QString& suitePath);

}  // namespace comFunctions

namespace vtrmain {

// Waits for milliseconds / 50 (halves to even) ticks of a 50 ms timer while
// processing window events; returns the ticks waited.
int WaitWithTimer(int milliseconds);
// Sentence lengths and the sentence at a position, over the sentence starts in
// ms (element 0 is 0) and the media length.
int GetSentenceLen(const std::vector<int>& starts, int count, int fileLength, int index);
int GetSentenceNoAtPos(const std::vector<int>& starts, int count, int fileLength, int position);

}  // namespace vtrmain
