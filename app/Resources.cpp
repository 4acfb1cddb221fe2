#include "app/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE names a function of the global namespace: it is called from one.
static void registerResources() {
    Q_INIT_RESOURCE(resources);
}

void initAppResources() {
    registerResources();
}
