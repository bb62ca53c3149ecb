// console_out.js -- the program's standard output for the page, linked with --js-library
//
// Every write to descriptor 1 reaches Module.consoleWrite at once, as one run
// of bytes (a view into the program's memory, to be read before returning),
// in place of one call per byte. The program writes no other descriptor and
// opens no file, so the pages need no file system.
mergeInto(LibraryManager.library, {
  fd_write__sig: 'iiiii',
  fd_write: function(fd, iov, iovcnt, pnum) {
    var num = 0;
    for (var i = 0; i < iovcnt; i++) {
      var ptr = HEAPU32[(iov >> 2) + 2 * i];
      var len = HEAPU32[(iov >> 2) + 2 * i + 1];
      if (fd === 1 && len > 0)
        Module['consoleWrite'](HEAPU8.subarray(ptr, ptr + len));
      num += len;
    }
    HEAPU32[pnum >> 2] = num;
    return 0;
  },
});
