# Writes the service worker with a digest of the build's files in its cache
# name: cmake -DSRC=sw.js -DOUT=dir/sw.js -DDIR=dir -P write_sw.cmake
set(digest_input "")
foreach(file index.html index.js index.wasm index.data)
  file(MD5 ${DIR}/${file} sum)
  string(APPEND digest_input ${sum})
endforeach()
string(MD5 digest "${digest_input}")
string(SUBSTRING ${digest} 0 12 KIDS_WEB_BUILD_DIGEST)
configure_file(${SRC} ${OUT} @ONLY)
