quaderfall_test(tst_spielform WINDOW SOURCES tst_spielform.cpp fensterfixture.h LIBS quaderfall_app)
quaderfall_test(tst_befehlszeile SOURCES tst_befehlszeile.cpp LIBS quaderfall_app)
quaderfall_test(tst_dichte WINDOW SOURCES tst_dichte.cpp fensterfixture.h bildvergleich.h LIBS quaderfall_app)
quaderfall_test(tst_tasten SOURCES tst_tasten.cpp LIBS quaderfall_app)
quaderfall_test(tst_plattformwahl SOURCES tst_plattformwahl.cpp LIBS quaderfall_app)
quaderfall_test(tst_uebersetzung WINDOW SOURCES tst_uebersetzung.cpp fensterfixture.h LIBS quaderfall_app)
quaderfall_test(tst_skalen WINDOW SOURCES tst_skalen.cpp fensterfixture.h bildvergleich.h LIBS quaderfall_app)
# tst_skalen itself runs at scale 1; one more run per scale, since Qt reads it once at start-up.
foreach(skala 1.0416667 1.125 1.25 1.5 1.75 2 2.5 3)
    add_test(NAME tst_skalen_${skala}
             COMMAND tst_skalen -o -,txt -o ${QUADERFALL_ERGEBNISSE}/tst_skalen_${skala}.txt,txt)
    set_tests_properties(tst_skalen_${skala} PROPERTIES TIMEOUT 600 LABELS app
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${skala}")
endforeach()
quaderfall_test(tst_aussehen WINDOW SOURCES tst_aussehen.cpp fensterfixture.h bildvergleich.h LIBS quaderfall_app)
add_test(NAME tst_aussehen_2 COMMAND tst_aussehen)
set_tests_properties(tst_aussehen_2 PROPERTIES TIMEOUT 600 LABELS app
                     ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2")
if(QUADERFALL_ZUGANGSTESTS)
    quaderfall_test(tst_zugang WINDOW SOURCES tst_zugang.cpp fensterfixture.h zugangshilfe.h
                    LIBS quaderfall_app Qt6::GuiPrivate)
endif()
