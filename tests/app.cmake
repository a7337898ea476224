quaderfall_test(tst_spielform WINDOW SOURCES tst_spielform.cpp fensterfixture.h LIBS quaderfall_app)
