import { lazy, Suspense, type ComponentType, type ReactNode } from 'react';

function lazyWithStandIn<Props extends object>(
  load: () => Promise<ComponentType<Props>>,
  standIn: (props: Props) => ReactNode,
) {
  const View = lazy(() => load().then((view) => ({ default: view })));
  return function LazyView(props: Props) {
    return (
      <Suspense fallback={standIn(props)}>
        <View {...props} />
      </Suspense>
    );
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
