// A library of resources alone; a static library needs one source file.
