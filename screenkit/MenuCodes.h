#pragma once

// The commands that the title bar's menus and the system page ask the main
// window for, by code.
enum MenuCode {
    MenuDataLock = 100,
    MenuFactoryReset = 101,
    MenuShutDownDelay = 102,
    MenuUpgrade = 103,
    MenuLanguage = 104,  // opens the language submenu; no command
    MenuChinese = 105,
    MenuEnglish = 106,
    MenuAbout = 107,
    MenuMachineLock = 108,  // no command
    MenuNoiseGate = 109,
    MenuLink = 110,
    MenuLoadSingleScene = 200,
    MenuSaveSingleScene = 201,
    MenuLoadWholeScene = 202,
    MenuSaveWholeScene = 203,
};

// The system page's scene-file operations.
enum SceneFileOperation {
    SceneLoadSingle = 0,
    SceneLoadWhole = 1,
    SceneSaveSingle = 2,
    SceneSaveWhole = 3,
};
