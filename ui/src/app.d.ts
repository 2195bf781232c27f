declare global {
  interface Window {
    /** Put there by the window shell. It takes `{"cmd", "args"}` and answers `{"ok"}` or `{"error"}`, as JSON text. */
    quorinBridge: { send(request: string): Promise<string> };
  }
}

export {};
