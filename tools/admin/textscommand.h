#pragma once

// Writes Interface.en.txt in the current folder: every section and key the
// program reads, each with its English default, the template from which a
// translation starts. Returns the exit code.
int RunTexts();
