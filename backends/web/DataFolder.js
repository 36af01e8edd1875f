// The data folder on IndexedDB. Before main runs, the folder is mounted and filled from the
// browser's database; main waits for it. Every write the engine makes in the data folder is a whole
// file replaced by a rename (engine/platform/AtomicFile), so a rename into the folder is the moment
// it changed: the folder is then written back to the database. A write-back that is running when
// another change comes is followed by one more, so the last save always reaches the database.
// Module.houseData tells a page (and the browser test) how far the write-backs have come.
var houseDataFolder = '/data';
Module['houseData'] = { folder: houseDataFolder, ready: false, busy: false, again: false, writes: 0, failures: 0 };

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  var state = Module['houseData'];
  FS.mkdir(houseDataFolder);
  FS.mount(IDBFS, {}, houseDataFolder);

  function writeBack() {
    if (state.busy) { state.again = true; return; }
    state.busy = true;
    FS.syncfs(false, function(error) {
      state.busy = false;
      if (error) { state.failures++; err('The data folder could not be written to IndexedDB: ' + error); }
      else state.writes++;
      if (state.again) { state.again = false; writeBack(); }
    });
  }
  state.writeBack = writeBack;

  var rename = FS.rename;
  FS.rename = function(from, to) {
    rename(from, to);
    if (state.ready && (to + '/').indexOf(houseDataFolder + '/') === 0) writeBack();
  };

  addRunDependency('house-data');
  FS.syncfs(true, function(error) {
    if (error) err('The saved data could not be read from IndexedDB; starting without it: ' + error);
    state.ready = true;
    removeRunDependency('house-data');
  });
});
