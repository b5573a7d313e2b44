/*
 * Sets up the temporary folder so that it is deleted together with the TempHome.
 */
#include "TempHome.h"

TempHome::TempHome() {
    m_dir.setAutoRemove(true);
}
