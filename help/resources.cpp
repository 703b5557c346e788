// Each pado_help_* library holds only its resource; a static library needs one source file.
