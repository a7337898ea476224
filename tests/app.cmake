quaderfall_test(tst_spielform WINDOW SOURCES tst_spielform.cpp fensterfixture.h LIBS quaderfall_app)
quaderfall_test(tst_befehlszeile SOURCES tst_befehlszeile.cpp LIBS quaderfall_app)
quaderfall_test(tst_dichte WINDOW SOURCES tst_dichte.cpp fensterfixture.h LIBS quaderfall_app)
