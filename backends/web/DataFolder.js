// The data folder on IndexedDB. Before main runs, the folder is mounted and filled from the
// browser's database; main waits for it. Every write the engine makes in the data folder is a whole
// file replaced by a rename (engine/platform/AtomicFile), so a rename into the folder is the moment
// it changed: the folder is then written back to the database. A write-back that is running when
// another change comes is followed by one more, so the last save always reaches the database.
//
// Writing to IndexedDB takes several turns of the browser's event loop, and a page that is closed or
// reloaded meanwhile loses what was in flight. So every change is also put, at once and
// synchronously, in a journal in localStorage, which a page's end cannot cut short; an entry leaves
// the journal when a write-back that started after it has reached the database. At start the
// entries still there are laid over what the database held, and written back.
//
// Module.houseData tells a page (and the browser test) how far the write-backs have come.
// A page that sets Module.houseDataPersistent = false gets a folder that lives as long as the page.
var houseDataFolder = '/data';
var houseJournalPrefix = 'house-data-journal:' + houseDataFolder + '/';
Module['houseData'] = { folder: houseDataFolder, ready: false, busy: false, again: false, writes: 0, failures: 0,
                        journaled: 0, replayed: 0, journalFailures: 0 };

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  var state = Module['houseData'];
  FS.mkdir(houseDataFolder);
  if (Module['houseDataPersistent'] === false) { state.ready = true; return; }
  FS.mount(IDBFS, {}, houseDataFolder);

  var storage = null;
  try { storage = window.localStorage; } catch (e) { /* storage turned off: the database alone */ }
  var sequence = 0;  // the last journal entry's number

  function inFolder(path) { return (path + '/').indexOf(houseDataFolder + '/') === 0 && path !== houseDataFolder; }

  function journalEntries() {
    var entries = [];
    if (!storage) return entries;
    for (var i = 0; i < storage.length; ++i) {
      var key = storage.key(i);
      if (key.indexOf(houseJournalPrefix) !== 0) continue;
      try {
        var entry = JSON.parse(storage.getItem(key));
        entry.key = key;
        entry.path = houseDataFolder + '/' + key.substring(houseJournalPrefix.length);
        entries.push(entry);
      } catch (e) { storage.removeItem(key); }
    }
    entries.sort(function(a, b) { return a.seq - b.seq; });
    return entries;
  }

  // Puts the file's new content (or its removal, content null) in the journal.
  function journal(path, content) {
    if (!storage) return;
    var key = houseJournalPrefix + path.substring(houseDataFolder.length + 1);
    try {
      var text = null;
      if (content) {
        var binary = '';
        for (var i = 0; i < content.length; i += 0x8000)
          binary += String.fromCharCode.apply(null, content.subarray(i, i + 0x8000));
        text = btoa(binary);
      }
      storage.setItem(key, JSON.stringify({ seq: ++sequence, data: text }));
      state.journaled++;
    } catch (e) {
      // Full: an older entry of this file must not later stand in for the newer content.
      try { storage.removeItem(key); } catch (ignored) {}
      state.journalFailures++;
      err('The data folder change could not be journaled in localStorage: ' + e);
    }
  }

  function forget(upTo) {
    journalEntries().forEach(function(entry) { if (entry.seq <= upTo) storage.removeItem(entry.key); });
  }

  function writeBack() {
    if (state.busy) { state.again = true; return; }
    state.busy = true;
    var covered = sequence;
    FS.syncfs(false, function(error) {
      state.busy = false;
      if (error) { state.failures++; err('The data folder could not be written to IndexedDB: ' + error); }
      else { state.writes++; forget(covered); }
      if (state.again) { state.again = false; writeBack(); }
    });
  }
  state.writeBack = writeBack;

  var rename = FS.rename;
  FS.rename = function(from, to) {
    rename(from, to);
    if (state.ready && inFolder(to)) {
      journal(to, FS.readFile(to));
      writeBack();
    }
  };
  var unlink = FS.unlink;
  FS.unlink = function(path) {
    unlink(path);
    if (state.ready && inFolder(path)) {
      journal(path, null);
      writeBack();
    }
  };

  // The moments a page can be closed after: each starts a write-back (the journal holds the rest).
  function leaving() { if (state.ready) writeBack(); }
  window.addEventListener('pagehide', leaving);
  window.addEventListener('beforeunload', leaving);
  document.addEventListener('visibilitychange', function() { if (document.visibilityState === 'hidden') leaving(); });

  function replay() {
    var entries = journalEntries();
    entries.forEach(function(entry) {
      sequence = Math.max(sequence, entry.seq);
      try {
        if (entry.data === null) {
          if (FS.analyzePath(entry.path).exists) unlink(entry.path);
          return;
        }
        var binary = atob(entry.data);
        var bytes = new Uint8Array(binary.length);
        for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
        FS.mkdirTree(entry.path.substring(0, entry.path.lastIndexOf('/')));
        FS.writeFile(entry.path, bytes);
        state.replayed++;
      } catch (e) {
        err('The journaled change of ' + entry.path + ' could not be laid over the saved data: ' + e);
      }
    });
    return entries.length;
  }

  addRunDependency('house-data');
  FS.syncfs(true, function(error) {
    if (error) err('The saved data could not be read from IndexedDB; starting without it: ' + error);
    var pending = replay();
    state.ready = true;
    if (pending) writeBack();
    removeRunDependency('house-data');
  });
});
