// Runs inside the game's module before main: the settings folder on IndexedDB, loaded
// before the game starts, and the sync the game asks for after every settings write.
// Also creates window.pipkinStatus, which the game updates every frame.
'use strict';

window.pipkinStatus = window.pipkinStatus || {
  scene: '', scenes: [], frames: 0, time: 0, slowFrames: [], firstFrameMs: null, located: null,
  settingsSyncs: 0, settingsSyncing: false, settingsError: null,
};

Module.preRun = Module.preRun || [];
Module.preRun.push(function mountSettings() {
  FS.mkdir('/settings');
  FS.mount(IDBFS, {}, '/settings');
  addRunDependency('pipkin-settings');
  FS.syncfs(true, function (error) {
    if (error) window.pipkinStatus.settingsError = String(error);
    removeRunDependency('pipkin-settings');
  });
});

// One sync at a time (IndexedDB transactions of two syncs could interleave); a request made
// while one runs is folded into a single follow-up sync, which copies the latest files.
(function () {
  let running = false, again = false;
  function run() {
    running = true;
    window.pipkinStatus.settingsSyncing = true;
    FS.syncfs(false, function (error) {
      if (error) window.pipkinStatus.settingsError = String(error);
      window.pipkinStatus.settingsSyncs++;
      running = false;
      if (again) {
        again = false;
        run();
      } else {
        window.pipkinStatus.settingsSyncing = false;
      }
    });
  }
  Module.pipkinSyncSettings = function () {
    if (running) again = true;
    else run();
  };
})();

window.pipkinLocate = function (name) {
  Module.ccall('pk_web_locate', null, ['string'], [name]);
  return window.pipkinStatus.located;
};

window.pipkinLocateEvery = function (name) {
  Module.ccall('pk_web_locate_every', null, ['string'], [name]);
  return window.pipkinStatus.located;
};

window.pipkinSetting = function (key) {
  return Module.ccall('pk_web_setting', 'number', ['string'], [key]);
};
