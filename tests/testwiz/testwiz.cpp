// A small wizard built only for the tests.
extern "C" void TESTWIZ_placeholder() {}
