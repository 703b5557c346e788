// pado_images holds only its resources (":/images/..."); a static library needs one source file.
