quaderfall_test(tst_demo WINDOW SOURCES tst_demo.cpp testspiel.h LIBS quaderfall_idle)
