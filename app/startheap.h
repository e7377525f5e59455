#pragma once

// Gives the heap, before anything else, the memory that the way to the
// painted logon window takes (the widgets, the font tables and the window's
// backing store) in one request to the system instead of one page fault at a
// time. Each fault costs the start-up time; on a virtual machine many times
// more than the memory's own setting up. Where the system cannot do this,
// nothing changes and the pages come as they are first used.
void PrepareStartHeap();
