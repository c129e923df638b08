/** The middle of an empty conversation: the product's mark and name, and whether the chat can be used. */
export function ChatEmpty({ configured }: { configured: boolean }) {
  return (
    <div className="chat-empty">
      <div className="chat-tile" aria-hidden="true">
        q
      </div>
      <div className="chat-product">Quenlor Vyre</div>
      {configured ? (
        <div className="chat-hint">General chat — powered by OpenRouter</div>
      ) : (
        <div className="chat-hint chat-hint-warn">
          No OpenRouter API key configured.
          <br />
          Go to <b>Settings → OpenRouter</b> to add your key.
        </div>
      )}
    </div>
  );
}
