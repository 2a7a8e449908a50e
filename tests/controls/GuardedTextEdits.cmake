# Every multi-line text field of the program is made from PlainTextPaste (src/controls/design),
# whose paste and drop survive a clipboard without formats; a Qt text edit made directly would not.
# Run as
#   cmake -DSOURCE_DIR=<src> -P GuardedTextEdits.cmake
# and fails naming every line that makes or derives from QTextEdit, QPlainTextEdit or QTextBrowser
# directly, or opens a QInputDialog (whose multi-line form makes a QPlainTextEdit of its own).

cmake_minimum_required(VERSION 3.25)

get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
if(NOT sources)
  message(FATAL_ERROR "no sources found under '${SOURCE_DIR}'")
endif()

# A line's semicolons are read as "`": a CMake list would split the line at them.
set(edit "(QTextEdit|QPlainTextEdit|QTextBrowser)")
set(made
  "new[ \t]+${edit}[ \t]*[(`]"                              # new QPlainTextEdit(parent)
  "(public|protected|private)[ \t]+${edit}([ \t{,]|$)"      # class X : public QTextEdit
  "make_(unique|shared)<${edit}>"                           # std::make_unique<QTextEdit>()
  "(^|[`{(])[ \t]*${edit}[ \t]+[A-Za-z_][A-Za-z_0-9]*[ \t]*[({`]" # QTextEdit edit(parent)
  "QInputDialog")

set(faults "")
foreach(source IN LISTS sources)
  file(READ "${SOURCE_DIR}/${source}" text)
  string(REPLACE ";" "`" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    foreach(pattern IN LISTS made)
      if(line MATCHES "${pattern}")
        string(STRIP "${line}" shown)
        list(APPEND faults "${source}:${number}: ${shown}")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " listed)
  message(FATAL_ERROR "Text edits made without PlainTextPaste:\n  ${listed}")
endif()
list(LENGTH sources count)
message(STATUS "${count} files make their multi-line text edits through PlainTextPaste only")
