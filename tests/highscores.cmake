quaderfall_test(tst_bestenliste SOURCES tst_bestenliste.cpp LIBS quaderfall_highscores)
quaderfall_test(tst_bestenliste_datei SOURCES tst_bestenliste_datei.cpp LIBS quaderfall_highscores)
quaderfall_test(tst_bestensitzung SOURCES tst_bestensitzung.cpp LIBS quaderfall_highscores)

# A game's save as a program of its own, for a tracer to break.
qt_add_executable(bestentreiber bestentreiber.cpp)
target_link_libraries(bestentreiber PRIVATE quaderfall_highscores)
quaderfall_test(tst_fehlerinjektion SOURCES tst_fehlerinjektion.cpp LIBS quaderfall_highscores)
target_compile_definitions(tst_fehlerinjektion PRIVATE
    BESTENTREIBER="$<TARGET_FILE:bestentreiber>")
# The window saving under a tracer that makes each sync slow.
qt_add_executable(sicherungstreiber sicherungstreiber.cpp zufallsfolge.h)
target_link_libraries(sicherungstreiber PRIVATE quaderfall_app)
target_include_directories(sicherungstreiber PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(tst_fehlerinjektion PRIVATE
    SICHERUNGSTREIBER="$<TARGET_FILE:sicherungstreiber>")
add_dependencies(tst_fehlerinjektion bestentreiber sicherungstreiber)

# The window while another game holds the file.
quaderfall_test(tst_bestenfenster WINDOW SOURCES tst_bestenfenster.cpp fensterfixture.h
    LIBS quaderfall_app)
