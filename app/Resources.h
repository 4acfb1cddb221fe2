#pragma once
// The program's compiled-in resources (resources/resources.qrc: the photographs and the cap
// patches) live in this static library; they are registered once something calls this.

// Registers them; calling it again does nothing more.
void initAppResources();
