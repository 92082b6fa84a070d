// PuzzleHolder: the puzzle scene's watch for a new calendar day, from the calendar's share.
#include "catalogue_state/DailyPuzzleCalendar.h"
#include "platform/Scene.h"
#include "puzzle_scene/PuzzleHolder.h"

void PuzzleHolder::StartNewDayCheck() { DailyPuzzleCalendar::StartPuzzleSceneDayWatcher(*scene()); }
