# The viewer's manifest: one file a line, relative to the viewer's folder,
# the page's own files first, then the pictures. orbeline-scores copies
# exactly these files beside the pages.
#   cmake -DMANIFEST=<file> -DPICTURE_LIST=<file> -DFILES=<names> -P WriteManifest.cmake
file(STRINGS ${PICTURE_LIST} pictures)
set(lines "")
foreach(name ${FILES} ${pictures})
  if(NOT name STREQUAL "")
    string(APPEND lines "${name}\n")
  endif()
endforeach()
file(WRITE ${MANIFEST} "${lines}")
