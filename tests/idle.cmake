quaderfall_test(tst_demo WINDOW SOURCES tst_demo.cpp feldspiel.h testspiel.h LIBS quaderfall_idle)
quaderfall_test(tst_dichtewechsel WINDOW SOURCES tst_dichtewechsel.cpp bildvergleich.h
                LIBS quaderfall_idle quaderfall_assets)
