// Presses the pictures that a sliced page shows down once it has loaded (Orvex_LoadInit, written into the page),
// after whatever load handler the page had before.
function Orvex_OnLoad() {
  if (typeof Orvex_PrevHook === 'function') {
    Orvex_PrevHook();
  }
  if (typeof Orvex_LoadInit === 'function') {
    Orvex_LoadInit();
  }
}

function Orvex_HookLoad() {
  Orvex_PrevHook = window.onload || false;
  window.onload = Orvex_OnLoad;
}
