// The main program's start-up logo: the picture file beside the program.
#include "ProgramLogo.h"

int GetLogoResourceId() { return 0; }

CProgramLogo ZelmoraProgramLogo;
