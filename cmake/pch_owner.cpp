// Owns a precompiled header that several targets share (see
// SharedPch.cmake); it has no code of its own.
