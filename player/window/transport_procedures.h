// The image buttons the player windows share: the transport (play, pause, stop,
// previous and next sentence, repeat, automatic repeat, the current sentence
// once, the A-B span, and the fast steps where a window shows them), each running
// the player core's command of its name, and the ruler's zoom, run by the strip.
#pragma once

class ProcedureTable;

namespace player {

class PlayerCore;
class WaveformStrip;

enum class FastSteps { Without, With };

void addTransportProcedures(ProcedureTable& table, PlayerCore& core, FastSteps fastSteps);
// btLarger and btSmaller (also the tools menu's "放大进度标尺" and "缩小进度标尺").
void addRulerZoomProcedures(ProcedureTable& table, WaveformStrip& strip);

}  // namespace player
