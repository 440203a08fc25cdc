/*
 * Fills a procedure table with named entries that forward to the player core or to the strip's
 * commands. The entries hold plain pointers, so the core and the strip must outlive every use of
 * the table.
 */
#include "player/window/transport_procedures.h"

#include "player/core/player_core.h"
#include "player/waveform/wave_commands.h"
#include "player/waveform/waveform_strip.h"
#include "ui/skin/procedure_table.h"

namespace player {

void addTransportProcedures(ProcedureTable& table, PlayerCore& core, FastSteps fastSteps) {
    PlayerCore* c = &core;
    // Each key repeats the spelling of the method it runs, including the mixed endings _Click and
    // _click.
    table.add({{"btPlay_Click", [c] { c->btPlay_Click(); }},
               {"btPause_Click", [c] { c->btPause_Click(); }},
               {"btStop_Click", [c] { c->btStop_Click(); }},
               {"btPrev_Click", [c] { c->btPrev_Click(); }},
               {"btNext_Click", [c] { c->btNext_Click(); }},
               {"btPlaySentence_click", [c] { c->btPlaySentence_click(); }},
               {"btRepeatSentence_Click", [c] { c->btRepeatSentence_Click(); }},
               {"btAutoRepeat_Click", [c] { c->btAutoRepeat_Click(); }},
               {"btABRepeatA_click", [c] { c->btABRepeatA_click(); }},
               {"btABRepeatB_Click", [c] { c->btABRepeatB_Click(); }}});
    if (fastSteps == FastSteps::With)
        table.add({{"btFastBackward_click", [c] { c->btFastBackward_click(); }},
                   {"btFastForward_click", [c] { c->btFastForward_click(); }}});
}

void addRulerZoomProcedures(ProcedureTable& table, WaveformStrip& strip) {
    WaveformStrip* s = &strip;
    // commands() is asked for at each run, not when the entry is added, so the entry keeps no
    // reference to what it returns.
    table.add({{"btLarger_Click", [s] { s->commands().btLarger_Click(); }},
               {"btSmaller_Click", [s] { s->commands().btSmaller_Click(); }}});
}

}  // namespace player
