#include "app/data/ConfigUi.h"

ConfigUi g_configUi;
