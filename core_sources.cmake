# core_sources.cmake -- vantor_core, the one list of its sources, included by
# the desktop build (CMakeLists.txt) and the web build (web/CMakeLists.txt):
# the puzzle, its moves, the control sources, the console writers and the
# GIF's frame rules (which the replay and the page both write by), without
# the drawing (model/draw.cpp) and the start value of DemoOn
# (control/demo_on.cpp), which each program brings. It links no GL.
set(VANTOR_CORE_SOURCES
  model/cube.cpp
  model/reset.cpp
  model/slots.cpp
  model/palette.cpp
  model/diagram.cpp
  moves/animation.cpp
  moves/requests.cpp
  moves/notation.cpp
  solver/solver_tables.cpp
  solver/solver.cpp
  solver/shortest_tables.cpp
  solver/shortest.cpp
  solver/table_file.cpp
  solver/scramble.cpp
  control/auto_play.cpp
  control/demo.cpp
  control/frame.cpp
  control/glibc_random.cpp
  control/keyboard.cpp
  control/program_state.cpp
  control/view.cpp
  diag/help.cpp
  diag/dump.cpp
  diag/trace.cpp
  picture/gif_frames.cpp)
list(TRANSFORM VANTOR_CORE_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)

add_library(vantor_core STATIC ${VANTOR_CORE_SOURCES})
target_include_directories(vantor_core PUBLIC ${CMAKE_CURRENT_LIST_DIR})
