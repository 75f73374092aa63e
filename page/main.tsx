import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './style/app.css';

function Placeholder() {
  return <h1>Curiotheque</h1>;
}

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <Placeholder />
  </StrictMode>,
);
