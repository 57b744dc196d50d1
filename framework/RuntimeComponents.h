// RuntimeComponents: puts the database engine's runtime files in place and writes their registration. The
// product folder "\MyDevice\Kernomobil\" may carry the engine's libraries, sounds and the printer font; each is
// copied over its system copy, and the engine's classes are registered under HKCR. Done at every start and never
// verified: a missing source is normal (the device already has the components, or does not need them).
#pragma once

// Copies the runtime files and writes the registration; every failure is ignored.
void InstallRuntimeComponents();
