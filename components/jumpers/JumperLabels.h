#pragma once
// Finding the captions printed beside a jumper: the labels in the same container that lie
// to one side of it, so that assistive technology can name the jumper as a sighted user reads it.
#include <QString>
#include <vector>

class Control;
class TLabel;

enum class TScreenSide { Left, Right, Top, Bottom };

// The caption (without "&") of the label to the left or right of the control whose vertical
// centre is nearest to the control's and whose height overlaps it; empty when there is none.
QString labelBeside(const Control& control);

// The captions of the labels lying wholly on one side of the control and overlapping it
// across that side, read top to bottom and left to right, joined with a space (none after "/").
QString labelsOnSide(const Control& control, TScreenSide side);

// The labels themselves that labelBeside and labelsOnSide read.
const TLabel* labelControlBeside(const Control& control);
std::vector<const TLabel*> labelControlsOnSide(const Control& control, TScreenSide side);
