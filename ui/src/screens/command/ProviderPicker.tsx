import { useCallback, useRef, useState } from 'react';
import { useUIStore } from '../../state';
import { MenuLayer } from '../../shared';
import { MenuButton, MenuItem, useOutsidePress } from './CommandBarMenu';
import { AUTO_PROVIDER, providerButtonLabel, type ProviderChoice } from './commandBarRules';
import './ProviderPicker.css';

/** The command bar's choice of agent tool: "Auto" or one of the tools found installed; `onOpen` as its menu opens. */
export function ProviderPicker({
  providers,
  auto,
  onOpen,
}: {
  providers: ProviderChoice[];
  auto: boolean;
  onOpen: () => void;
}) {
  const chatModel = useUIStore((state) => state.chatModel);
  const setChatModel = useUIStore((state) => state.setChatModel);
  const [open, setOpen] = useState(false);
  const area = useRef<HTMLDivElement>(null);
  const close = useCallback(() => setOpen(false), []);
  useOutsidePress(area, open, close);

  const choose = (model: string) => {
    setChatModel(model);
    close();
  };
  return (
    <div className="command-bar-picker" ref={area}>
      <MenuButton
        icon="bolt"
        open={open}
        onClick={() => {
          if (!open) onOpen();
          setOpen(!open);
        }}
      >
        {providerButtonLabel(chatModel, providers)}
      </MenuButton>
      {open && (
        <MenuLayer className="command-bar-menu command-bar-providers" label="Providers" onClose={close}>
          <MenuItem icon="bolt" current={auto} onChoose={() => choose(AUTO_PROVIDER)}>
            Auto
          </MenuItem>
          {providers.map((provider) => (
            <MenuItem
              key={provider.id}
              icon="command"
              current={!auto && provider.id === chatModel}
              onChoose={() => choose(provider.id)}
            >
              {provider.name}
            </MenuItem>
          ))}
        </MenuLayer>
      )}
    </div>
  );
}
