// eslint.config.mjs -- the lint of the page's scripts and of the node scripts
// around them (the browser tests, the page benchmarks, the tools): eslint's
// recommended rules and a few habits of this code.
//
//   VANTOR_NPM_FOLDER=FOLDER node FOLDER/node_modules/eslint/bin/eslint.js --config tests/web/eslint.config.mjs web bench tests/web tools
//
// eslint, its rules and the lists of globals are installed from the lockfile
// beside this file into VANTOR_NPM_FOLDER (tools/browser-driver.sh).
import {createRequire} from 'node:module';
import path from 'node:path';

const require = createRequire(path.resolve(process.env.VANTOR_NPM_FOLDER || '.', 'package.json'));
const js = require('@eslint/js');
const globals = require('globals');

const habits = {
  'no-var': 'error',
  'prefer-const': 'error',
  'eqeqeq': 'error',
  'no-unused-vars': ['error', {args: 'none', ignoreRestSiblings: true}],
  'quotes': ['error', 'single', {avoidEscape: true}],
  'semi': ['error', 'always'],
};

export default [
  // The GIF encoder and the video muxers, the npm packages' files as they are.
  {ignores: ['web/gifenc.esm.js', 'web/webm-muxer.mjs', 'web/mp4-muxer.mjs']},
  js.configs.recommended,
  {
    files: ['web/*.js'],
    languageOptions: {sourceType: 'module', ecmaVersion: 2022, globals: globals.browser},
    rules: habits,
  },
  {
    // The program's standard output, an emscripten library in its own dialect.
    files: ['web/console_out.js'],
    languageOptions: {sourceType: 'script', globals: {mergeInto: 'readonly', LibraryManager: 'readonly',
                                                      Module: 'readonly', HEAPU8: 'readonly', HEAPU32: 'readonly'}},
    rules: {'no-var': 'off', 'prefer-const': 'off'},
  },
  {
    // The solver's worker and the video encoders', classic scripts in Web Workers.
    files: ['web/solver_worker.js', 'web/video_probe.js'],
    languageOptions: {sourceType: 'script', globals: globals.worker},
  },
  {
    files: ['**/*.mjs'],
    languageOptions: {sourceType: 'module', ecmaVersion: 2022, globals: {...globals.node, ...globals.browser}},
    rules: habits,
  },
];
