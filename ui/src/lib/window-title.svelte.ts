/**
 * Gives the page this title while the calling component is shown, or leaves it be while there is none. A printed
 * document is titled "{document} · {company}": the saved PDF takes the title, and the print dialog suggests the
 * document's part as its file name.
 */
export function windowTitle(title: () => string | undefined): void {
  $effect(() => {
    const shown = title();
    if (!shown) return;
    const before = document.title;
    document.title = shown;
    return () => (document.title = before);
  });
}
