import { useEffect, useState, type ComponentType, type ReactNode } from 'react';

type Loaded<Props> = { view: ComponentType<Props> } | { error: unknown };

// The code is asked for once and kept for every later drawing. The loaded view is drawn through
// state, not through Suspense: React retries a suspended boundary after every pending transition,
// so a dialog opened while a long list was still being drawn waited for the whole list.
function lazyWithStandIn<Props extends object>(
  load: () => Promise<ComponentType<Props>>,
  standIn: (props: Props) => ReactNode,
) {
  let settled: Loaded<Props> | undefined;
  let loading: Promise<Loaded<Props>> | undefined;
  const loadOnce = () =>
    (loading ??= load().then(
      (view) => (settled = { view }),
      (error: unknown) => {
        // A later drawing asks again: a chunk that failed once may load the next time.
        loading = undefined;
        return { error };
      },
    ));

  return function LazyView(props: Props) {
    const [loaded, setLoaded] = useState(settled);
    useEffect(() => {
      if (loaded) return;
      let current = true;
      void loadOnce().then((result) => {
        if (current) setLoaded(result);
      });
      return () => {
        current = false;
      };
    }, [loaded]);
    if (!loaded) return standIn(props);
    if ('error' in loaded) throw loaded.error;
    const View = loaded.view;
    return <View {...props} />;
  };
}

// A view whose code loads the first time it is drawn, so start-up does not carry it; nothing takes
// its place while it loads.
export function lazyView<Props extends object>(load: () => Promise<ComponentType<Props>>) {
  return lazyWithStandIn(load, () => null);
}

// A dialog whose code loads when it first opens. Until it is drawn an unseen stand-in is the open
// dialog for the keyboard: the keys that act only without one wait, and Escape closes it. A dialog
// kept in the page while closed draws nothing then and needs no code.
export function lazyDialog<Props extends { onClose: () => void }>(
  load: () => Promise<ComponentType<Props>>,
) {
  const Dialog = lazyWithStandIn(load, ({ onClose }) => (
    <div role="dialog" aria-modal="true" aria-busy hidden>
      <button type="button" data-shortcut="close" onClick={onClose} />
    </div>
  ));
  return function LazyDialog(props: Props) {
    return 'isOpen' in props && props.isOpen === false ? null : <Dialog {...props} />;
  };
}
