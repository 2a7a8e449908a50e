# Strict Qt flags keep the code on current Qt: no implicit ASCII casts, no foreach, nothing deprecated.
add_compile_definitions(
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_FOREACH
  QT_NO_URL_CAST_FROM_STRING
  QT_DISABLE_DEPRECATED_BEFORE=0x060400
)
# Designated initialisers that leave fields at their defaults are the idiom here, not a mistake.
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

if(VELLORA_SANITIZE)
  # The test directory takes the undefined-behaviour checks off again (tests/CMakeLists.txt).
  set(VELLORA_UNDEFINED_BEHAVIOR_CHECKS -fsanitize=undefined -fno-sanitize-recover=undefined)
  add_compile_options(-fsanitize=address -fno-omit-frame-pointer ${VELLORA_UNDEFINED_BEHAVIOR_CHECKS})
  add_link_options(-fsanitize=address,undefined)
  # The sanitizers describe every global and string with addresses, which a position-independent
  # executable relocates at each start: about five million relocations in the application's test
  # executable, half of its start-up, and ctest starts a test executable once for every test case.
  # The code stays position-independent, as Qt requires; only the executables are linked at a fixed
  # address.
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
  # Each test executable carries every library it tests with the sanitizers' instrumentation (the
  # application's is 270 MB): lld links that one in 5 s where GNU ld takes 20 s.
  add_link_options(-fuse-ld=lld)
endif()

# A unity build (both presets') compiles several source files as one, and GCC takes all but the
# first for headers: a fixture in a test file's anonymous namespace would count as a header's type of
# internal linkage in a test class of external linkage, which it is not.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wno-subobject-linkage)
endif()
