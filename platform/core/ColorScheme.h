#pragma once
// Tells the system colours (platform/paint/Color.h) the toolkit's own plain palette, the one it
// runs on where the user chose no colour scheme: its built-in style's. Called when the
// application starts and by every windowed control; later calls do nothing.
void learnPlainPalette();
