// Where the ports learn what each bus wants done, without knowing the buses.
#pragma once

void installBusHooks();
