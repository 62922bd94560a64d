// Modal boxes: the error box and the steps. The focus comes back to where
// it was when a box closes.

export function openBox(box, focus) {
  const returnTo = document.activeElement;
  for (const closer of box.querySelectorAll("[data-close]")) closer.onclick = () => box.close();
  box.addEventListener("close", () => { if (returnTo && returnTo.isConnected) returnTo.focus(); }, { once: true });
  box.showModal();
  focus.focus();
}
