#ifndef RESULTFIT_H
#define RESULTFIT_H

#include <QString>

class Velquor;

// Chooses every combination in turn and checks that the window keeps its
// size and that the result label shows its whole text: within its contents
// rect (inside any padding and border) less its own margin. Returns the first
// result that does not fit, described, or an empty string.
QString firstResultCutOff(Velquor &window);

#endif // RESULTFIT_H
