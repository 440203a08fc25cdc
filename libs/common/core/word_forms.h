// English ending removal for dictionary look-ups: each step works in place on a
// word and returns 1 when it changed the word, else 0. Endings compare without
// regard to ASCII case; a word shorter than what a step inspects never matches.
#pragma once

// "loved" -> "love": a word of three or more letters ending in "ed" loses the d.
int StripFinalDOfEd(char* word);
// "making" -> "make".
int ReplaceIngWithE(char* word);
// "stopped" -> "stop", "bigger" -> "big", "running" -> "run".
int StripDoubledSuffix(char* word, const char* ending);
// "s"; "ed", "es", "er"; "ing", "est"; "ies"/"ied" -> "y"; "r" after 'e'.
int StripSuffix(char* word, const char* ending);
