// ConfigurationScreen: a stand-in until the configuration screen is built: showing it does nothing.
#include "app/settings/ConfigurationScreen.h"

void ShowConfigurationScreen(LONG) {}
